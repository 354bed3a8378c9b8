/*
 * Ties each message in the code to its text by number, so changing a number here without the
 * language files shows a wrong text or none. The blocks follow the folders, but not all numbers
 * lie in their block's range: 156 stands under masks and its neighbour 157 under mainwindow. Look
 * through the whole enum before using a number, because C++ accepts two enumerators with the same
 * value without complaint. Write every value out, since an omitted one would silently become its
 * predecessor plus one.
 */
#pragma once

/// The numbers of the language files' section [msg]. Each stands in the block of the lowest folder that uses it; a
/// new message takes the next free number of that folder's range.
enum class Msg {
    // ui, from 1000
    PleaseWait = 1000,

    // app, from 1100
    Restore = 174,
    RestoreHint = 175,
    Quit = 176,
    QuitUnrestoredHint = 177,
    RestoreCaption = 178,
    RestoreQuestion = 179,
    Restored = 180,
    RestoreFailed = 181,
    NoBackup = 182,
    RestartAndRestore = 183,
    RestartAndRestoreHint = 184,
    QuitUnrepairedHint = 185,
    DatabaseErrorCaption = 186,
    DatabaseErrorDetails = 187,
    DatabaseErrorCauses = 188,
    DatabaseNotOpened = 189,
    CannotRunWithoutDatabase = 190,
    // The numbers skip 191 here, so don't count on a block being without gaps.
    ContinueAnyway = 192,
    ContinueAnywayHint = 193,
    IntegrityCheckFailed = 194,
    // From here the block uses its own range, and by the rule above the next new message gets
    // 1103.
    NoDataFolder = 1100,
    DamagedInstallation = 1101,
    SettingsNotSaved = 1102,

    // resultlist, from 1200

    // masks, from 1300
    ChooseMakeAndModel = 69,
    RadiusNeedsPostalCode = 70,
    PostalCodeNeedsRadius = 71,
    ReversedRange = 72,
    RangeKilometers = 73,
    RangePrice = 74,
    RangeFirstRegistration = 75,
    RangePower = 76,
    CouldNotSave = 77,
    FreeTextHint = 78,
    ConfirmSearchImport = 105,
    SearchesExported = 106,
    SearchTooBroad = 156,
    RulesAreSet = 173,
    // Continues in the range of masks, although the entry before it has 173.
    SearchExportFailed = 1300,
    SearchFileUnreadable = 1301,
    SearchFileEmpty = 1302,
    SearchesNotImported = 1303,
    CouldNotOpenRulesHelp = 1304,

    // telephony, from 1400
    PhoneNotReached = 163,
    InvalidPairingCode = 164,
    ProfileIncomplete = 165,
    ConfirmDeleteProfile = 166,
    // Stands beside the related 166 rather than in numeric order; the highest number in this block
    // is 1405.
    ConfirmDeleteAllProfiles = 1400,
    PairingFailed = 1401,
    PhonerNotRunning = 1402,
    SkypeNotRunning = 1403,
    XLiteNotFound = 1404,
    CallNotHandedOver = 1405,

    // watchlist, from 1500
    AllSearchesEntry = 153,

    // inventory, from 1600

    // documents, from 1700

    // alerts, from 1800
    TooManyVehicles = 121,
    WatchListsFull = 122,
    JustChecked = 131,
    ContinueDirectCalls = 144,
    MailAddressMissing = 161,
    CategoryCounts = 162,
    VehiclesChecked = 168,
    VehiclesMatched = 169,
    SavingLists = 1800,
    ListsNotSaved = 1801,
    OffersNotRecorded = 1802,
    // Set apart from 1800 to 1802, so 1803 is still the next free number of this range, not 1851.
    ChecksAreOff = 1850,

    // mainwindow, from 1900
    ProgramVersion = 13,
    DeleteAllVehicles = 28,
    ParkAll = 30,
    ConfirmClose = 33,
    DeleteAllSearches = 35,
    DeleteSearch = 36,
    VehicleCount = 120,
    Initializing = 138,
    LoadingSearches = 139,
    LoadingWatchLists = 140,
    StartUpDone = 143,
    Closing = 148,
    DeleteUnavailable = 157,
    ViewCards = 171,
    ViewTable = 172,
    SaveAndClose = 195,
    SaveAndCloseHint = 196,
    CloseUnsaved = 197,
    CloseUnsavedHint = 198,
    KeepRunning = 199,
    KeepRunningHint = 200,
    CloseCaption = 201,
    CloseWithVehicles = 202,
    RestoringPKW = 203,
    RestoringTumbril = 204,
    RestoringTruckSmall = 205,
    RestoringTruckBig = 206,
    RestoringTrailer = 207,
    RestoringTractor = 208,
    RestoringCamper = 209,
    RestoringBike = 210,
    PageNotOpened = 1900,
    NoMailProgram = 1901,
    SearchesNotRead = 1902,
    StartUpIncomplete = 1903,
    NoSearchForApp = 1904,
    KleinanzeigenLogin = 1905,
    NoRemoteSupport = 1906,
};
