/*
 * Fills one table of libcrypto function pointers on the first Get() and hands out the same pointer
 * afterwards.
 */
#include "services/util/CryptoLibrary.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/SharedLibrary.h"

namespace larkspur::fennel::util {

const CryptoLibrary* CryptoLibrary::Get() {
    static const CryptoLibrary* const loaded = []() -> const CryptoLibrary* {
        // Static, so the address returned below outlives the lambda.
        static CryptoLibrary c;
        engine::SharedLibrary lib({"libcrypto.so.3"});
        lib.Find(c.MD_fetch, "EVP_MD_fetch");
        lib.Find(c.MD_get_size, "EVP_MD_get_size");
        lib.Find(c.Digest, "EVP_Digest");
        lib.Find(c.CIPHER_fetch, "EVP_CIPHER_fetch");
        lib.Find(c.CIPHER_CTX_new, "EVP_CIPHER_CTX_new");
        lib.Find(c.CIPHER_CTX_free, "EVP_CIPHER_CTX_free");
        lib.Find(c.CipherInit_ex2, "EVP_CipherInit_ex2");
        lib.Find(c.CipherUpdate, "EVP_CipherUpdate");
        lib.Find(c.CipherFinal_ex, "EVP_CipherFinal_ex");
        // Checked once after the last lookup. On failure the null is what loaded keeps, so later
        // calls neither try nor log again.
        if (!lib.ok()) {
            engine::Debug::LogError("Crypto: libcrypto " + lib.error());
            return nullptr;
        }
        return &c;
    }();
    return loaded;
}

}  // namespace larkspur::fennel::util
