#pragma once
// The stored-data decoder: RC4 under a key joined from two pieces, over base64, hexadecimal and
// code-field texts.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace ScrambleModule {

// Set once at start-up, before anything is decoded.
extern QString KeyPiece1;
extern QString KeyPiece2;

// Sets both pieces from the build settings.
void SetKeyPiecesFromBuild();

// The separator between code fields.
inline constexpr std::string_view FieldSeparator = "<</|\\>>";

// Code-field text to characters. A field that is not a number, or names no Unicode scalar value
// (negative, a surrogate, above U+10FFFF), gives U+0000.
std::u32string DoKUnScaramble(std::string_view fields);

// RC4 under KeyPiece1 + KeyPiece2 (its own inverse).
QByteArray DoUnscramble(const QByteArray& data);

// The bytes of a stored hexadecimal item.
QByteArray Decrypt(std::string_view stored);

// Base64 text to bytes, skipping line breaks.
QByteArray decodeBase64Lines(std::string_view stored);

}  // namespace ScrambleModule
