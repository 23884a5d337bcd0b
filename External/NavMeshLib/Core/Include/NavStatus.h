#pragma once

#include <cstdint>

// Result word of nearly every navigation-library operation: three state bits
// on top, details in the low 24 bits.
using dtStatus = uint32_t;

inline constexpr dtStatus DT_FAILURE = 0x80000000u;
inline constexpr dtStatus DT_SUCCESS = 0x40000000u;
inline constexpr dtStatus DT_IN_PROGRESS = 0x20000000u;
inline constexpr dtStatus DT_STATUS_DETAIL_MASK = 0x00FFFFFFu;
inline constexpr dtStatus DT_WRONG_MAGIC = 1u << 0;
inline constexpr dtStatus DT_WRONG_VERSION = 1u << 1;
inline constexpr dtStatus DT_OUT_OF_MEMORY = 1u << 2;
inline constexpr dtStatus DT_INVALID_PARAM = 1u << 3;
inline constexpr dtStatus DT_BUFFER_TOO_SMALL = 1u << 4;
inline constexpr dtStatus DT_OUT_OF_NODES = 1u << 5;
inline constexpr dtStatus DT_PARTIAL_RESULT = 1u << 6;
inline constexpr dtStatus DT_NO_USER_ID = 1u << 7;

inline bool dtStatusSucceed(dtStatus status) { return (status & DT_SUCCESS) != 0; }
inline bool dtStatusFailed(dtStatus status) { return (status & DT_FAILURE) != 0; }
inline bool dtStatusInProgress(dtStatus status) { return (status & DT_IN_PROGRESS) != 0; }
inline bool dtStatusDetail(dtStatus status, dtStatus detail) { return (status & detail) != 0; }
