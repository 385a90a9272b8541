// Test set-up of a book document: the file identity and the view a case starts from, set
// as the commands set them (the document's own calls), never by writing its state directly.
#pragma once

#include "ledger/bookdocument.h"

namespace vz::test {

// The document's file identity with `change` applied (a deposit book, a read-only file, ...).
template <class F> void changeFile(BookDocument &doc, F &&change)
{
    BookFileIdentity file = doc.file();
    change(file);
    doc.setFile(file);
}

inline void setDeposit(BookDocument &doc, bool deposit)
{
    changeFile(doc, [deposit](BookFileIdentity &f) { f.deposit = deposit; });
}

// The view shown, as a view command leaves it (one undo step, no unsaved change).
inline void showView(BookDocument &doc, BookView view)
{
    BookDocument::Edit edit(doc, false);
    edit.setView(view);
    edit.commit();
}

} // namespace vz::test
