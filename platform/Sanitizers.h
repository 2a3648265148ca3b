#pragma once

// PEXMORA_ADDRESS_SANITIZER is 1 in a build under the address sanitizer, 0
// otherwise. GCC says so with __SANITIZE_ADDRESS__; Debian 12's clang 14 says
// so only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define PEXMORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PEXMORA_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef PEXMORA_ADDRESS_SANITIZER
#define PEXMORA_ADDRESS_SANITIZER 0
#endif
