#pragma once
// The sound decoders' system libraries (FFmpeg, FluidSynth, libopenmpt) are
// large: together well over a hundred shared objects, whose loading and
// relocation cost more than a program's whole start when done eagerly. They
// are opened the first time one of their functions is called instead:
// DecoderLibraries.cpp defines each function the mixer uses as a small
// forwarder to the library's own, found here on its first call. Sonavox's
// update check opens libcurl the same way (sonavox/Update.cpp).
namespace plat::audio {

// The address of `symbol` in the library whose run-time name is `soname`,
// opening the library on first use. A library or symbol that cannot be found
// is a broken installation: the program says which and stops.
void* LibrarySymbol(const char* soname, const char* symbol);

// The same, but a symbol the library and its dependencies do not have is
// null rather than an error.
void* LibrarySymbolIfAny(const char* soname, const char* symbol);

// A function FluidSynth's own dependencies may provide (its OpenMP runtime,
// for one), or null: looked up through FluidSynth, which it opens.
void* FluidSynthDependencySymbol(const char* symbol);

}  // namespace plat::audio
