#pragma once

class TVURDataList;
struct TWindowParts;

/// The commands for deleting one vehicle, all, or those of some age, on any page of offers.
void AddDeleteCommands(const TWindowParts& parts);

/// Asks which vehicles to delete from the live list `current`, or by choice from all live lists, and deletes them.
void AdvancedDelete(const TWindowParts& parts, TVURDataList& current, bool hideDataSource);
