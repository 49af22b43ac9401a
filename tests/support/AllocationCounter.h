#pragma once

#include <cstddef>

namespace qotest
{
/** Counts heap allocations made by the current thread while it is alive, through the global
    operator new and malloc-family replacements every test executable carries. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    std::size_t getCount() const noexcept;

private:
    std::size_t startCount;
    bool wasCounting;
};
} // namespace qotest
