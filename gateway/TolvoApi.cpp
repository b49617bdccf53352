/*
 * Holds the one process-wide function table and fills it by opening the device library with dlopen
 * and looking up each entry point by name.
 */
#include "gateway/TolvoApi.h"

#include <dlfcn.h>

namespace gateway {

namespace {
TolvoApi g_api;
} // namespace

TolvoApi &api() {
    return g_api;
}

void setApi(const TolvoApi &table) {
    g_api = table;
}

bool loadTolvo(const std::string &path, std::string &error) {
    // RTLD_NOW resolves all of the library's own symbols at load, so missing dependencies fail
    // here rather than at a first call.
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = dlerror();
        error = "Não foi possível carregar a biblioteca " + path +
                (why ? std::string(": ") + why : std::string());
        return false;
    }
    // Binding goes into a local table, so g_api stays as it was when any lookup fails; the handle
    // is closed before returning false.
    TolvoApi table;
#define TOLVO_BIND(name)                                                                                     \
    table.name = reinterpret_cast<decltype(table.name)>(dlsym(handle, #name));                               \
    if (!table.name) {                                                                                       \
        error = "Ponto de entrada " #name " não encontrado na biblioteca " + path;                           \
        dlclose(handle);                                                                                     \
        return false;                                                                                        \
    }
    TOLVO_FUNCTIONS(TOLVO_BIND)
#undef TOLVO_BIND
    g_api = table;
    return true; // the library stays loaded for the life of the program
}

} // namespace gateway
