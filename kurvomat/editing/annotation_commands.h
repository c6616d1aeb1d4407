// The editing commands that work on annotations already in the list (choose one, then edit,
// delete, move or turn it), the reset of the axis titles, and the clearing of the screen.
#pragma once

namespace kurvomat {

class ObjList;

// F4: the chosen annotation's text is edited in place; afterwards all annotations are shown
// again (after Esc the old text with them).
void EditAnnotationText(ObjList& list);

// F5: the chosen annotation is erased from the screen and destroyed.
void DeleteAnnotation(ObjList& list);

// F6: "+" turns the chosen annotation counter-clockwise by the step, "-" clockwise; PgUp and
// PgDn double and halve the step (90 degrees at every start); Enter keeps the new angle, Esc
// restores the old one. A red ray shows the direction meanwhile. Any class can be turned,
// and the angle is not reduced to one turn.
void RotateAnnotation(ObjList& list);

// F10: the chosen annotation's anchor is put where the user moves the crosshair (starting at
// the anchor); Esc leaves it where it was.
void MoveAnnotation(ObjList& list);

// Ctrl-F1: removes every axis title (of the four title classes), so that the next drawing
// pass lays them out at their default places.
void ResetAxisTitles(ObjList& list);

// Del: the whole screen cleared to the background; the viewport is the plot rectangle with
// clipping afterwards. The caller redraws.
void ClearScreen();

}  // namespace kurvomat
