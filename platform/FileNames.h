#pragma once
// How a name a user typed becomes a file name: one rule for every such name
// of both programs (game types and Quorvels, Cardforge games and their saves,
// the level editor's "New" and "Save As", the Clonkit editor's names,
// Sonavox's texture names).
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// The longest file name the rule makes, in bytes, without the extension the
// caller adds: with an extension, a number and the writer's temporary name
// around it, it stays within the system's limit of 255.
inline constexpr size_t kMaxCleanNameLength = 200;

// The typed name as a file name: the characters a file name may not hold
// (< > : " / \ | ? *), control characters and every byte from 128 up that is
// not part of a whole UTF-8 character (the system's file names are UTF-8)
// are dropped; then every blank and dot at the start and at the end, so that
// no name makes a hidden file or one that differs from another only by what
// cannot be seen; the rest is cut to kMaxCleanNameLength bytes, never inside
// a character (and what the cut leaves at its end is trimmed again). An
// empty result means that the name makes no file name: the caller refuses it.
std::string CleanFileName(std::string_view typed);

}  // namespace plat
