#include "platform/X11Keyboard.h"

#include <xcb/xcb.h>

#include <QList>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <memory>
// The XKB protocol header names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace Platform {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> owned(T* reply) {
  return Reply<T>(reply, &std::free);
}

// The property that setxkbmap and the X server keep: rules, model, layouts, variants, options,
// each ended by a NUL.
constexpr char kRulesNames[] = "_XKB_RULES_NAMES";

}  // namespace

X11Keyboard::X11Keyboard(const QByteArray& display) {
  if (!open(display)) disconnect();
}

bool X11Keyboard::open(const QByteArray& display) {
  int screenNumber = 0;
  connection_ = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
  if (xcb_connection_has_error(connection_)) return false;

  uint16_t major = 0, minor = 0;
  uint8_t baseEvent = 0, baseError = 0;
  if (!xkb_x11_setup_xkb_extension(
          connection_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
          XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &baseEvent, &baseError))
    return false;
  deviceId_ = xkb_x11_get_core_keyboard_device_id(connection_);
  if (deviceId_ < 0) return false;

  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem <= 0 || !screens.data) return false;
  root_ = screens.data->root;

  auto atom = owned(xcb_intern_atom_reply(
      connection_,
      xcb_intern_atom(connection_, 1, static_cast<uint16_t>(std::strlen(kRulesNames)), kRulesNames),
      nullptr));
  if (atom) rulesNamesAtom_ = atom->atom;
  return true;
}

X11Keyboard::~X11Keyboard() { disconnect(); }

void X11Keyboard::disconnect() {
  if (connection_) xcb_disconnect(connection_);
  connection_ = nullptr;
}

std::optional<X11Keyboard::GroupState> X11Keyboard::readState() {
  if (!connection_ || xcb_connection_has_error(connection_)) return std::nullopt;
  auto state = owned(xcb_xkb_get_state_reply(
      connection_, xcb_xkb_get_state(connection_, static_cast<xcb_xkb_device_spec_t>(deviceId_)),
      nullptr));
  if (!state) return std::nullopt;
  return GroupState{state->group, (state->lockedMods & XCB_MOD_MASK_LOCK) != 0};
}

std::optional<X11Keyboard::Layout> X11Keyboard::layoutFromRulesNames(int group) {
  if (rulesNamesAtom_ == 0) return std::nullopt;
  auto property = owned(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, root_, rulesNamesAtom_, XCB_ATOM_STRING, 0, 1024), nullptr));
  if (!property || property->format != 8) return std::nullopt;
  const int length = xcb_get_property_value_length(property.get());
  const auto* bytes = static_cast<const char*>(xcb_get_property_value(property.get()));
  const QStringList fields = QString::fromUtf8(bytes, length).split(QChar(0));
  if (fields.size() < 4) return std::nullopt;
  const QStringList layouts = fields[2].split(',');
  const QStringList variants = fields[3].split(',');
  if (group < 0 || group >= layouts.size() || layouts[group].trimmed().isEmpty())
    return std::nullopt;
  return Layout{layouts[group], variants.value(group)};
}

std::optional<X11Keyboard::Layout> X11Keyboard::layoutFromKeymap(int group) {
  std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
      xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
  if (!context) return std::nullopt;
  std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
      xkb_x11_keymap_new_from_device(context.get(), connection_, deviceId_,
                                     XKB_KEYMAP_COMPILE_NO_FLAGS),
      &xkb_keymap_unref);
  if (!keymap) return std::nullopt;
  const char* name =
      xkb_keymap_layout_get_name(keymap.get(), static_cast<xkb_layout_index_t>(group));
  if (!name || !*name) return std::nullopt;
  // The keymap names its groups by description only; the plain U.S. group is "English (US)".
  const QString description = QString::fromUtf8(name);
  if (description == QLatin1String("English (US)")) return Layout{QStringLiteral("us"), {}};
  return Layout{description, {}};
}

std::optional<X11Keyboard::Layout> X11Keyboard::currentLayout() {
  const std::optional<GroupState> state = readState();
  if (!state) return std::nullopt;
  if (auto layout = layoutFromRulesNames(state->group)) return layout;
  return layoutFromKeymap(state->group);
}

std::optional<QString> X11Keyboard::currentLayoutName() {
  const std::optional<Layout> layout = currentLayout();
  if (!layout) return std::nullopt;
  return macLayoutName(layout->layout, layout->variant);
}

std::optional<QString> X11Keyboard::currentLayoutIdentifier() {
  const std::optional<Layout> layout = currentLayout();
  if (!layout) return std::nullopt;
  return windowsLayoutIdentifier(layout->layout, layout->variant);
}

bool X11Keyboard::capsLockOn() {
  const std::optional<GroupState> state = readState();
  return state && state->capsLocked;
}

}  // namespace Platform
