// SANE's "test" backend stops its reader thread with an asynchronous
// pthread_cancel, which can strike while the reader is inside malloc or free:
// the thread then dies holding its arena's lock and hangs at its own exit,
// and sane_read or sane_cancel waits for it for ever (seen about once in a
// hundred scans on a loaded machine). Test programs that scan through the
// backend link this object, which makes such cancellation deferred: the
// reader is then cancelled where it blocks (write, usleep), which is every
// case the tests mean. The executable exports the symbol, so the backend,
// loaded later, binds to it.
#include <dlfcn.h>
#include <pthread.h>

extern "C" int pthread_setcanceltype(int type, int* oldtype) {
    using Real = int (*)(int, int*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    return real(type == PTHREAD_CANCEL_ASYNCHRONOUS ? PTHREAD_CANCEL_DEFERRED : type, oldtype);
}
