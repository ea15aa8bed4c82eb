// Counts the heap allocations this program makes as it loads, before main() runs, and prints the
// count. Built twice: linked with the stand-in, and linked with everything the stand-in needs
// (its built-in scripts too) but the stand-in itself; tst_embedded compares the two.
#include <cstddef>
#include <cstdio>

namespace {
unsigned long allocations = 0;
}

// The C library's own allocator, under the names it keeps for a program that replaces it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) noexcept
{
    ++allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept
{
    ++allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) noexcept
{
    ++allocations;
    return __libc_realloc(block, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    ++allocations;
    return __libc_memalign(alignment, size);
}
}

int main()
{
    const unsigned long atLoad = allocations;
    std::printf("%lu\n", atLoad);
    return 0;
}
