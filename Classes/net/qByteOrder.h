#pragma once
// Host <-> wire byte order. The entry points are bound once to swaps or identities for this host.
#include <cstdint>

short qBigShort(short value);
int qBigLong(int value);
float qBigFloat(float value);
double qBigDouble(double value);
short qLittleShort(short value);
int qLittleLong(int value);
float qLittleFloat(float value);
double qLittleDouble(double value);

// Assemble a value from bytes at any address (no alignment needed).
short qReadBigShort(const unsigned char* bytes);
int qReadBigLong(const unsigned char* bytes);
float qReadBigFloat(const unsigned char* bytes);
double qReadBigDouble(const unsigned char* bytes);
short qReadLittleShort(const unsigned char* bytes);
int qReadLittleLong(const unsigned char* bytes);
float qReadLittleFloat(const unsigned char* bytes);
double qReadLittleDouble(const unsigned char* bytes);

bool qIsBigEndian();

short ShortSwap(short value);
short ShortNoSwap(short value);
int LongSwap(int value);
int LongNoSwap(int value);
float FloatSwap(float value);
float FloatNoSwap(float value);
double DoubleSwap(double value);
double DoubleNoSwap(double value);
short ShortLittle(const unsigned char* bytes);
short ShortBig(const unsigned char* bytes);
int LongLittle(const unsigned char* bytes);
int LongBig(const unsigned char* bytes);
float FloatLittle(const unsigned char* bytes);
float FloatBig(const unsigned char* bytes);
double DoubleLittle(const unsigned char* bytes);
double DoubleBig(const unsigned char* bytes);

// Finds the host order and binds the entry points; safe to call again.
void __Initial();
void internal_Initial();
