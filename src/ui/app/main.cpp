/*
 * Hands the process's arguments to fernwick::Main and returns its exit code.
 */
#include "ui/app/mMain.h"

int main(int argc, char* argv[]) {
    return fernwick::Main(argc, argv);
}
