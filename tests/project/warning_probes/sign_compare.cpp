// Holds one warning that -Wall turns on: the build must fail on it.
#include <vector>

bool probe(const std::vector<int>& values, int count)
{
    return values.size() == count;
}
