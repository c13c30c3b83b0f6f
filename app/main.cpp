#include "app/run_tarveny.h"

int main(int argc, char** argv) {
    return tarveny::RunTarveny(argc, argv);
}
