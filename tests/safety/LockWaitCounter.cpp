#include "safety/LockWaitCounter.h"

#include <atomic>

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>
#include <time.h>

// The executable's definitions of these entry points come before the C library's, for our own
// code, JUCE (compiled into the executable) and the inline standard-library wrappers alike. Each
// one notes the call and forwards to the next definition in the search order. The forward is
// looked up once into a constant-initialised atomic: a guarded function-local static could
// itself wait on a lock inside the very call being counted.

namespace
{
thread_local bool counting = false;
thread_local std::size_t waits = 0;

inline void noteWait() noexcept
{
    if (counting)
        ++waits;
}

template <typename Fn>
Fn nextDefinition (const char* name) noexcept
{
    return reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name));
}
} // namespace

#define QO_FORWARD(returnType, name, params, args)                                                  \
    extern "C" __attribute__ ((visibility ("default"))) returnType name params                      \
    {                                                                                               \
        using Fn = returnType (*) params;                                                           \
        static std::atomic<Fn> next { nullptr };                                                    \
        auto fn = next.load (std::memory_order_relaxed);                                            \
        if (fn == nullptr)                                                                          \
            next.store (fn = nextDefinition<Fn> (#name), std::memory_order_relaxed);               \
        noteWait();                                                                                 \
        return fn args;                                                                             \
    }

QO_FORWARD (int, pthread_mutex_lock, (pthread_mutex_t* m), (m))
QO_FORWARD (int, pthread_mutex_timedlock, (pthread_mutex_t* m, const struct timespec* t), (m, t))
QO_FORWARD (int, pthread_mutex_clocklock, (pthread_mutex_t* m, clockid_t c, const struct timespec* t), (m, c, t))
QO_FORWARD (int, pthread_rwlock_rdlock, (pthread_rwlock_t* l), (l))
QO_FORWARD (int, pthread_rwlock_wrlock, (pthread_rwlock_t* l), (l))
QO_FORWARD (int, pthread_rwlock_timedrdlock, (pthread_rwlock_t* l, const struct timespec* t), (l, t))
QO_FORWARD (int, pthread_rwlock_timedwrlock, (pthread_rwlock_t* l, const struct timespec* t), (l, t))
QO_FORWARD (int, pthread_cond_wait, (pthread_cond_t* c, pthread_mutex_t* m), (c, m))
QO_FORWARD (int, pthread_cond_timedwait, (pthread_cond_t* c, pthread_mutex_t* m, const struct timespec* t), (c, m, t))
QO_FORWARD (int, pthread_cond_clockwait, (pthread_cond_t* c, pthread_mutex_t* m, clockid_t k, const struct timespec* t), (c, m, k, t))
QO_FORWARD (int, sem_wait, (sem_t* s), (s))
QO_FORWARD (int, sem_timedwait, (sem_t* s, const struct timespec* t), (s, t))

#undef QO_FORWARD

namespace qotest
{
LockWaitCounter::LockWaitCounter() : startCount (waits), wasCounting (counting)
{
    counting = true;
}

LockWaitCounter::~LockWaitCounter()
{
    counting = wasCounting;
}

std::size_t LockWaitCounter::getCount() const noexcept
{
    return waits - startCount;
}
} // namespace qotest
