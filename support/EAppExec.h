// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Error.h"

/// A program could not be started by TAppExec.
class EAppExec : public Error {
public:
    using Error::Error;
};

/// The directory to start in could not be made the current one.
class EAppExecChDir : public EAppExec {
public:
    using EAppExec::EAppExec;
};

/// The program itself could not be started; the message is the text of the error number.
class EAppExecWinExec : public EAppExec {
public:
    using EAppExec::EAppExec;
};
