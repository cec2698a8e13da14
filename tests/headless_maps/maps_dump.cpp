// Preloaded into pom by the headless_maps tests: at exit it copies the process's
// /proc/self/maps to the file named by POM_MAPS_OUT.
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((destructor)) void DumpMaps() {
    const char* out = std::getenv("POM_MAPS_OUT");
    if (out == nullptr) return;
    std::FILE* in = std::fopen("/proc/self/maps", "r");
    std::FILE* to = std::fopen(out, "w");
    if (in != nullptr && to != nullptr) {
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) std::fwrite(buf, 1, n, to);
    }
    if (in != nullptr) std::fclose(in);
    if (to != nullptr) std::fclose(to);
}

}  // namespace
