#include "app/startwindow.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts(MIVRO_VERSION_TEXT);
            return 0;
        }
    }
    return startWindow(argc, argv);
}
