#pragma once
// The bridge's items as the program stores them, made at build time by tools/StoredEncoder from
// tools/drawingbridge. The payload is not here: it is the Resources file read by clpDataSml().
namespace AppleScriptModule {

// The enabling script, decoded by GetAppleScript.
extern const char* const StoredEnablingScript;
// The private pasteboard type name, decoded by PayloadTypeName.
extern const char* const StoredPayloadType;

}  // namespace AppleScriptModule
