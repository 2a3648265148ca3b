/*
 * Reads and writes JSON files and converts between JSON values and the program's own types.
 * Strings that are not valid UTF-8 survive the trip: TextToJson maps each stray byte to a private
 * code point and TextFromJson maps it back, so the two must be used as a pair. The numeric
 * converters clamp instead of failing, and the converters leave their output untouched when they
 * return false.
 */
#include "sonavox/Json.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

#include "platform/Files.h"

namespace sonavox {
namespace {

// Adding a byte to the base gives its code point: 0xE9 becomes U+F7E9.
constexpr uint32_t kKeptByteBase = 0xF780 - 0x80;  // U+F780 .. U+F7FF hold bytes 0x80 .. 0xFF
constexpr size_t kMaxJsonBytes = 256u << 20;

// The length of the valid UTF-8 sequence at text[i], or 0 when there is none.
size_t ValidSequenceAt(std::string_view text, size_t i, uint32_t* codePoint) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  if (lead < 0x80) {
    if (codePoint) *codePoint = lead;
    return 1;
  }
  size_t length;
  uint32_t cp;
  uint32_t minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2; cp = lead & 0x1F; minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3; cp = lead & 0x0F; minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4; cp = lead & 0x07; minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid; this also keeps the loop below within
  // bounds.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const uint8_t next = byte(i + k);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  // Rejects overlong forms, values past Unicode's end and surrogates. E0 80 AF decodes to 0x2F,
  // below the minimum of 0x800 for three bytes.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (codePoint) *codePoint = cp;
  return length;
}

// Writes at most three bytes, so cp must not exceed 0xFFFF. The kept bytes stay within that:
// U+F7E9 becomes EF 9F A9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = ValidSequenceAt(text, i, nullptr);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string TextToJson(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t length = ValidSequenceAt(text, i, nullptr);
    // Only one byte is consumed, so a valid sequence right after a stray byte is still recognised.
    // Bytes below 0x80 are always valid, so just 0x80 to 0xFF get here.
    if (length == 0) {
      AppendUtf8(out, kKeptByteBase + static_cast<uint8_t>(text[i]));
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string TextFromJson(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = 0;
    const size_t length = ValidSequenceAt(utf8, i, &cp);
    if (length == 0) {
      out += utf8[i++];
    } else {
      // Only the 128 code points of the kept bytes turn back into single bytes; other characters
      // are copied unchanged.
      if (length == 3 && cp >= kKeptByteBase + 0x80 && cp <= kKeptByteBase + 0xFF)
        out += static_cast<char>(cp - kKeptByteBase);
      else
        out.append(utf8.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string DumpJson(const Json& document) {
  // With the replace handler, invalid UTF-8 becomes a replacement character; the default would
  // throw.
  const std::string text = document.dump(4, ' ', false, Json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    // Line breaks inside strings are already escaped by dump, so only those of the layout become
    // CR LF.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool WriteJsonFile(const std::string& path, const Json& document, WriteWords words) {
  return WriteFileSaying(path, DumpJson(document), words);
}

void KeepAsideWhenReplaced(const std::string& path, const std::string& why) {
  // The call inside the message is what marks the file, so dropping the output would drop the
  // marking too.
  std::cerr << path << ": " << why << "; " << plat::KeepAsideBeforeWriting(path) << "\n";
}

JsonRead ReadJsonFile(const std::string& path, Json& document) {
  // One byte more than the limit is requested, so that a file over it can be told from one exactly
  // at it.
  const auto bytes = plat::ReadFileBytes(path, kMaxJsonBytes + 1);
  if (!bytes) return JsonRead::Missing;
  if (bytes->size() > kMaxJsonBytes) return JsonRead::Bad;
  std::istringstream stream(std::string(bytes->begin(), bytes->end()));
  try {
    // Parsed into a local first, so a failed parse leaves the caller's document as it was.
    Json parsed;
    stream >> parsed;  // the first value; what follows it is not looked at
    document = std::move(parsed);
    return JsonRead::Read;
  } catch (const Json::exception&) {
    return JsonRead::Bad;
  }
}

bool JsonToInt(const Json& value, int32_t& out) {
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (value.is_boolean()) {
    out = value.get<bool>() ? 1 : 0;
  } else if (value.is_number_integer() && !value.is_number_unsigned()) {
    const int64_t v = value.get<int64_t>();
    out = static_cast<int32_t>(v < kLow ? kLow : v > kHigh ? kHigh : v);
  } else if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    out = v > static_cast<uint64_t>(kHigh) ? static_cast<int32_t>(kHigh) : static_cast<int32_t>(v);
  } else if (value.is_number_float()) {
    const double v = std::trunc(value.get<double>());
    out = static_cast<int32_t>(v < kLow ? kLow : v > kHigh ? kHigh : v);
  } else {
    return false;
  }
  return true;
}

bool JsonToFloat(const Json& value, float& out) {
  if (value.is_boolean()) {
    out = value.get<bool>() ? 1.0f : 0.0f;
  } else if (value.is_number()) {
    const double v = value.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    // Clamped before the cast, because a double beyond float's range has no defined conversion:
    // 1e300 becomes the largest float.
    out = static_cast<float>(v < -kMax ? -kMax : v > kMax ? kMax : v);
  } else {
    return false;
  }
  return true;
}

bool JsonToBool(const Json& value, bool& out) {
  // Stricter than JsonToInt: a number is not accepted as a boolean.
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool JsonToText(const Json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = TextFromJson(value.get_ref<const std::string&>());
  return true;
}

bool MemberInt(const Json& object, const char* key, int32_t& out) {
  if (!object.is_object()) return false;
  const auto it = object.find(key);
  // An absent member and one of an unusable type both return false with out unchanged, so a caller
  // can put its default there first, as NumberOf does with -1.
  return it != object.end() && JsonToInt(*it, out);
}

bool MemberText(const Json& object, const char* key, std::string& out) {
  if (!object.is_object()) return false;
  const auto it = object.find(key);
  return it != object.end() && JsonToText(*it, out);
}

}  // namespace sonavox
