#include "services/util/CryptoLibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "engine/core/Debug.h"

namespace larkspur::fennel::util {

const CryptoLibrary* CryptoLibrary::Get() {
    static const CryptoLibrary* const loaded = []() -> const CryptoLibrary* {
        void* lib = ::dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = ::dlerror();
            engine::Debug::LogError(std::string("Crypto: libcrypto cannot be loaded: ") + (why ? why : "not found"));
            return nullptr;
        }
        // Kept loaded for the rest of the run, as the digests fetched from it are.
        static CryptoLibrary c;
        std::string missing;
        const auto find = [&](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, symbol));
            if (!fn && missing.empty())
                missing = symbol;
        };
        find(c.MD_fetch, "EVP_MD_fetch");
        find(c.MD_get_size, "EVP_MD_get_size");
        find(c.Digest, "EVP_Digest");
        find(c.CIPHER_fetch, "EVP_CIPHER_fetch");
        find(c.CIPHER_CTX_new, "EVP_CIPHER_CTX_new");
        find(c.CIPHER_CTX_free, "EVP_CIPHER_CTX_free");
        find(c.CipherInit_ex2, "EVP_CipherInit_ex2");
        find(c.CipherUpdate, "EVP_CipherUpdate");
        find(c.CipherFinal_ex, "EVP_CipherFinal_ex");
        if (!missing.empty()) {
            engine::Debug::LogError("Crypto: libcrypto has no " + missing);
            return nullptr;
        }
        return &c;
    }();
    return loaded;
}

}  // namespace larkspur::fennel::util
