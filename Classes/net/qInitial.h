#pragma once
// Start-up and shut-down of the network library.
void qInitial();
void qUnInitial();
