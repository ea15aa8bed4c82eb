// Holds one warning that -Wall turns on: the build must fail on it.
int probe()
{
    int unused = 1;
    return 0;
}
