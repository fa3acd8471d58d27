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

// Base64 in lines of at most 76 characters separated by carriage returns.
std::string base64Lines(std::string_view bytes);

}  // namespace StoredEncoding
