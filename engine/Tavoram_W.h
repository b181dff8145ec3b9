#pragma once
// Run control of the engine: one analysis per process.
namespace TAVORAM {
// Runs one analysis from the command line; returns the process exit status.
int executar(int argc, char** argv);
}
