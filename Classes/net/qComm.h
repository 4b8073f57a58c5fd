#pragma once
// The engine's standard job: read whole packets into the event dispatch, write queued packets.
// Per-command read and write handlers can replace the default reading and writing.
#include <cstdint>

#include "net/qDecorderHandler.h"

class qIOBuffer;
class qMina;
class qSocket;
struct qNetData;

using qCmdReadHandler = qNetData* (*)(qMina* engine, qSocket* connection, uint32_t command, uint32_t payloadLength);
using qCmdWriteHandler = void (*)(qMina* engine, qSocket* connection, qNetData* packet);

// Prepares the engine: no connections, the standard job handler, the decoder's background handler
// and a packet cache of 50 records (kept when one exists already).
void COM_Init(qDecorder backgroundHandler);
void COM_reigsterCmdReadHandler(uint32_t command, qCmdReadHandler handler);
void COM_registerCmdWriteHandler(uint32_t command, qCmdWriteHandler handler);
void COM_unRegisterCmdReadHandler(uint32_t command);
void COM_unRegisterCmdWriteHandler(uint32_t command);

void JobHandler(qMina* engine, qSocket* connection, bool readable);
void JobHandlerRecv(qMina* engine, qSocket* connection);
void JobHandlerSend(qMina* engine, qSocket* connection);

// Whole transfers: they wait for the socket between pieces and give up when the engine is
// stopping or nothing has moved for the stall timeout.
bool __recv(char* bytes, uint32_t length, qSocket* connection);
bool __send(char* bytes, uint32_t length, qSocket* connection);
bool __send(qIOBuffer& buffer, qSocket* connection);
