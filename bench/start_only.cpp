// A process that only starts and ends: the floor of a whole run of the calculator, linked
// the way the calculator is.
int main() { return 0; }
