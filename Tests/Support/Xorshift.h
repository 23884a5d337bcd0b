#pragma once
// A 32-bit xorshift stream: test data with no pattern to lean on, the same on every run.

#include <cstdint>

class Xorshift32
{
public:
    explicit Xorshift32(uint32_t seed) : m_State(seed) {}
    uint32_t operator()()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }

private:
    uint32_t m_State;
};
