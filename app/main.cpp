// The longshot executable. Parses the command line and runs the player.
#include <cstdio>
int main() { std::puts("Longshot"); return 0; }
