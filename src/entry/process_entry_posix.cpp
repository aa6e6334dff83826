// The process entry on Linux: the arguments are UTF-8 already and standard output is the
// terminal or whatever it was redirected to.
#include "app/app_main.h"

int main(int argc, char** argv) {
    return cardferry::app_main(argc, argv);
}
