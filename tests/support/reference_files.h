// Reference files: what a test's output must be (pictures, text screens, plot and result
// files), committed under tests/data.
//
// One switch remakes them all: with KURVOMAT_UPDATE_REFERENCES=1 in the environment of a test
// run, every reference the run compares against is rewritten with what the code gives now,
// and the comparison passes. Look at the changes (git diff, the pictures) before committing.
//
// Otherwise a missing reference is written and the test fails (look at it, then commit it),
// and a mismatch writes the output as <name>-ACTUAL<extension> beside the reference (ignored
// by git) and fails with the first difference.
#pragma once

#include <string>

namespace testing_support {

// True when KURVOMAT_UPDATE_REFERENCES is set to 1.
bool UpdatingReferences();

// <dir>/<stem>-ACTUAL<extension> for <dir>/<stem><extension>.
std::string ActualPath(const std::string& reference);

// Compares bytes with the reference file.
void ExpectMatchesReference(const std::string& reference, const std::string& actual);

}  // namespace testing_support
