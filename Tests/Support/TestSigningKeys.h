#pragma once

// RSA-2048 key pairs made once per test process and written as PEM files
// into a temporary folder (removed when the process ends): no private key
// ever lives in the tree.

#include <string>

struct TestKeyFiles
{
    // PKCS#8 "-----BEGIN PRIVATE KEY-----", as "openssl genpkey" writes it.
    std::string privateKey;
    // "-----BEGIN PUBLIC KEY-----", as "openssl pkey -pubout" writes it.
    std::string publicKey;
};

// The publisher's pair: what tests sign data sets with and load them under.
const TestKeyFiles& TestPublisherKeys();
// A pair of a stranger, whose signatures the publisher's key refuses.
const TestKeyFiles& TestStrangerKeys();
