#pragma once

// What the benchmarks of the whole program share.

#include "mainwindow/main_window.h"
#include "support/program/test_program.h"

#include <QElapsedTimer>

/// Calls `measure` in a process that is set up like a test's, and answers the exit code.
int MeasureProgram(int argc, char** argv, const std::function<void()>& measure);

double Ms(const QElapsedTimer& watch);

/// Waiting in a real event loop costs no processor time, and adds no delay.
void RunFor(std::chrono::milliseconds time);

/// Gives the program a data folder in which `prepare` has stored what it likes.
void Prepare(const TTestProgram& program, const std::function<void(TDBHandling&)>& prepare);

/// Stores a search that accepts every offer of its category.
void StoreOpenSearch(TDBHandling& db, TSearchEntryType type);

/// Stores 200 car searches, of which one accepts every car.
void StoreCarSearches(TDBHandling& db);

/// Waits for the end of the start-up, shows the live list of cars on a full screen and lets the program settle.
const TWindowParts& ShowCars();
