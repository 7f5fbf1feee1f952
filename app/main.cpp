// Placeholder until the engine core lands: parses the flags and exits.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: spacetowers [--headless] [--data-dir DIR] [--frames N]");
            return 0;
        }
    }
    return 0;
}
