// A shared library opened by name when first needed and kept for the rest of the run, and the
// functions found in it: for the libraries a program may never call (downloads, digests, sound),
// so that it does not load them and the dozens behind them before its first frame.
#pragma once
#include <initializer_list>
#include <string>
#include <type_traits>

namespace engine {

class SharedLibrary {
public:
    // The first of the names that opens; when none does, error() says why.
    explicit SharedLibrary(std::initializer_list<const char*> names);

    // Sets fn to the function named symbol, or null; the first one missing is told by error().
    template <class Fn>
    void Find(Fn*& fn, const char* symbol) {
        static_assert(std::is_function_v<Fn>);
        fn = reinterpret_cast<Fn*>(Symbol(symbol));
    }

    bool ok() const { return error_.empty(); }
    // "cannot be loaded: <why>" or "has no <symbol>", to follow the library's name; empty when ok.
    const std::string& error() const { return error_; }

private:
    void* Symbol(const char* symbol);

    void* handle_ = nullptr;  // never closed: what was found in it is called until the end
    std::string error_;
};

}  // namespace engine
