#pragma once

/// The numbers of the language files' section [msg]. Each stands in the block of the lowest folder that uses it; a
/// new message takes the next free number of that folder's range.
enum class Msg {
    // ui, from 1000
    PleaseWait = 1000,

    // app, from 1100

    // resultlist, from 1200

    // masks, from 1300

    // telephony, from 1400

    // watchlist, from 1500

    // inventory, from 1600

    // documents, from 1700

    // alerts, from 1800

    // mainwindow, from 1900
};
