// Holds one warning that -Wextra turns on: the build must fail on it.
int probe(int unused)
{
    return 0;
}
