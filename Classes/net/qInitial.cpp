/*
 * Runs internal_Initial() before qMina's global set-up; shut-down cleans up qMina.
 */
#include "net/qInitial.h"

#include "net/qByteOrder.h"
#include "net/qMina.h"

void qInitial() {
    internal_Initial();
    qMina::GlobalInit();
}

void qUnInitial() { qMina::GlobalClean(); }
