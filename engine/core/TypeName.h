// The plain name of a C++ type ("AudioManager", not "larkspur::fennel::AudioManager"), for naming objects.
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

template <class T>
std::string TypeName() {
    const char* mangled = typeid(T).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 ? demangled.get() : mangled;
    // Drop the namespaces and enclosing classes, but not the "::" inside template arguments.
    const std::size_t end = name.find('<');
    const std::size_t sep = name.rfind("::", end);
    return sep == std::string::npos ? name : name.substr(sep + 2);
}

}  // namespace engine
