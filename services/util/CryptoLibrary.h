// The calls the services layer makes of OpenSSL's libcrypto, found in it on first use: a program
// that never hashes nor ciphers (deepfold-cli --help) does not load it at start.
#pragma once
#include <openssl/evp.h>

namespace larkspur::fennel::util {

struct CryptoLibrary {
    // Loaded once per process; null (logged once) when libcrypto cannot be opened.
    static const CryptoLibrary* Get();

    EVP_MD* (*MD_fetch)(OSSL_LIB_CTX*, const char*, const char*) = nullptr;
    int (*MD_get_size)(const EVP_MD*) = nullptr;
    int (*Digest)(const void*, size_t, unsigned char*, unsigned int*, const EVP_MD*, ENGINE*) = nullptr;
    EVP_CIPHER* (*CIPHER_fetch)(OSSL_LIB_CTX*, const char*, const char*) = nullptr;
    EVP_CIPHER_CTX* (*CIPHER_CTX_new)() = nullptr;
    void (*CIPHER_CTX_free)(EVP_CIPHER_CTX*) = nullptr;
    int (*CipherInit_ex2)(EVP_CIPHER_CTX*, const EVP_CIPHER*, const unsigned char*, const unsigned char*, int,
                          const OSSL_PARAM*) = nullptr;
    int (*CipherUpdate)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int) = nullptr;
    int (*CipherFinal_ex)(EVP_CIPHER_CTX*, unsigned char*, int*) = nullptr;
};

}  // namespace larkspur::fennel::util
