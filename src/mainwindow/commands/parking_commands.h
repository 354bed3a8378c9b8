#pragma once

struct TWindowParts;

/// The commands for parking the vehicles of any page, and those that only parked vehicles have.
void AddParkingCommands(const TWindowParts& parts);
