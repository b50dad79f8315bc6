// HaltBox: ends the desktop session at a moment the user chooses.
#include "app/program.h"

int main(int argc, char** argv)
{
    return haltbox::runProgram(argc, argv);
}
