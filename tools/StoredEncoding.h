#pragma once
// The inverse of the engine's stored-data decoder: plain text to code fields, enciphered with
// RC4 under the joined key and written as base64 in lines of 76 characters separated by CR.
#include <string>
#include <string_view>

namespace StoredEncoding {

// "65<</|\>>66" for "AB". The empty text cannot be written: it needs at least one field.
std::string codeFields(std::u32string_view plain);

// The stored form of a code-field text (what DecodeKeys reads).
std::string encodeText(std::u32string_view plain, std::string_view key);

// The stored form of bytes as hexadecimal text (what Decrypt reads).
std::string encodeHexItem(std::string_view bytes, std::string_view key);

// Base64 in lines of at most 76 characters, separated by one carriage return or the given text.
std::string base64Lines(std::string_view bytes, std::string_view separator = "\r");

// The bytes as one gzip stream (no file name, time 0, so equal input gives equal output).
std::string gzip(std::string_view bytes);

// RC4 under the key: the stored form of the pasteboard payload (what DoUnscramble reads).
std::string encipherBytes(std::string_view bytes, std::string_view key);

// The stored form of a script (what GetAppleScript reads): the source as base64, stored as a
// hexadecimal item, gzip-compressed, then base64 in lines separated by two carriage returns.
std::string encodeScript(std::string_view source, std::string_view key);

// The stored form of a pasteboard type name: hexadecimal, then base64, stored as a code-field text.
std::string encodeTypeName(std::string_view name, std::string_view key);

}  // namespace StoredEncoding
