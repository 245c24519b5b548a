/*
 * Hands the command line to RunCli, whose result becomes the exit status.
 */
#include "app/Cli.h"

int main(int argc, char** argv) { return app::RunCli(argc, argv); }
