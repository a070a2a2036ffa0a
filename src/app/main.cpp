/*
 * Hands the command line to starte_Programm and exits with its result, 1 if starting fails.
 */
#include "app/startup.h"

int main(int argc, char** argv) { return bildax::app::starte_Programm(argc, argv); }
