#pragma once

// Mesa's GL driver keeps a few small blocks from its statics and does not
// free them when it is unloaded. SDL unloads GL with a window that drew
// through it, the driver goes with it, and the leak check at exit then finds
// those blocks with no library left to name them by, so no entry of the
// suppression list (tests/lsan.supp) can match them. Under the address
// sanitizer the display checks call this while their window is still open:
// a GL driver loaded then stays loaded for the program's life, and what it
// keeps stays reachable from its statics. Elsewhere it does nothing.

#include "platform/Sanitizers.h"

#if PEXMORA_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

inline void KeepGlDriverLoaded() {
#if PEXMORA_ADDRESS_SANITIZER
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // Mesa's drivers are named <name>_dri.so; a second reference, never
        // let go, that also keeps the driver from being unloaded.
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}
