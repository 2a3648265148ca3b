#pragma once
// The JSON files of Sonavox: how a document becomes bytes on disk and back.
// Every file is one document, pretty-printed with four blanks per level, keys in
// byte order, CR LF line ends and no line end after the last bracket, written
// whole to a temporary name and renamed. Texts are carried as UTF-8; a byte
// that does not belong to valid UTF-8 is kept as a private-use character
// (U+F780 + byte - 0x80), which the reader turns back into the same byte.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sonavox/FileWrites.h"

namespace sonavox {

using Json = nlohmann::json;

// True when the text is valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// The text as valid UTF-8: valid sequences as they are, every other byte as
// its private-use character. TextFromJson reverses it.
std::string TextToJson(std::string_view text);
std::string TextFromJson(std::string_view utf8);

// The bytes of a document as the files hold them.
std::string DumpJson(const Json& document);

// Writes the document whole (temporary name, then rename); false when it could
// not be written, which is said once in the writer's words (FileWrites.h).
bool WriteJsonFile(const std::string& path, const Json& document, WriteWords words);

enum class JsonRead {
  Missing,  // the file could not be opened
  Bad,      // it was opened but holds no JSON value (empty, garbage, invalid UTF-8)
  Read,     // document holds the first JSON value of the file
};

// Reads the first JSON value of the file; what follows it is ignored. Files
// larger than 256 MiB are refused as Bad.
JsonRead ReadJsonFile(const std::string& path, Json& document);

// A file that Sonavox could not read (`why`: "not JSON", "not a list of
// stations") stays at its name until a whole successor is written over it;
// that write first keeps it beside under a name that says so,
// "<name>.unreadable" (plat::KeepAsideBeforeWriting), so that nothing of it
// is lost, also when the program is killed or the disk is full before. Said
// on the error stream, with the name it will be kept under.
void KeepAsideWhenReplaced(const std::string& path, const std::string& why);

// Typed reads of one member, by the files' rules: an integer accepts any
// number (a fraction cut toward zero, clamped to 32 bits) or a boolean; a
// float any number or a boolean; a flag a boolean only; a text a string only.
// Each returns false and leaves out untouched when the value does not fit.
bool JsonToInt(const Json& value, int32_t& out);
bool JsonToFloat(const Json& value, float& out);
bool JsonToBool(const Json& value, bool& out);
bool JsonToText(const Json& value, std::string& out);

// The same reads of a member of an object; false when the member is missing or
// the document is not an object.
bool MemberInt(const Json& object, const char* key, int32_t& out);
bool MemberText(const Json& object, const char* key, std::string& out);

}  // namespace sonavox
