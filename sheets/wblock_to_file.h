// Entities of the working drawing written out as a drawing file of their own: one block
// of theirs, centred at the origin, in a new drawing with the working drawing's units, line-type
// scales, "Standard" text style and image display settings.
#pragma once

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "mfc/afxstr.h"

// Copies the working drawing's "Standard" text style (fonts, sizes, flags, face) into the
// target's "Standard" text style; nothing when either drawing has none.
void Copy_Standard_Text_Style(ZcDbDatabase* target);
// Gives the target the working drawing's units: insertion units, measurement, linear and
// angular units and their precisions.
void Copy_Drawing_Units(ZcDbDatabase* target);
// Gives the target the working drawing's image display settings (frame, quality, units) when
// the working drawing has them; a drawing without them gives none.
void Copy_Image_Settings(ZcDbDatabase* target);
// Inserts source's model space into target as the block `name` (source kept), then deletes
// source. The new block's id; null when none was made.
ZcDbObjectId Insert_Drawing_As_Block(ZcDbDatabase* target, ZcDbDatabase* source, const wchar_t* name);
// Appends a reference to the block at the origin to the record, or with explode copies of
// the block's entities placed where the reference shows them, the block kept whole. An entity
// that cannot be placed so (a kept record the platform cannot move) stays in the block
// unchanged, the placed ones leave it (a dimension with its graphics block), and the reference
// at the origin carries it to its place. True when something was appended.
bool Append_Block_Reference(ZcDbBlockTableRecord* record, ZcDbObjectId block_id, bool explode);
// Saves the drawing in the format of the drawing files the export writes, under a fresh name
// beside the path that then replaces the earlier file; true when the file was written. A failure is shown to
// the user ("写入操作有误") unless the caller reports it; the thread's last error says why.
bool Save_Exported_Drawing(ZcDbDatabase* db, const CString& path, bool report_failure = true);
// Writes the ids' entities into a new drawing file at path: one block named prefix + time
// stamp (unique within the process) whose base is the centre of their exact extents, in
// model space or exploded with explode; the view shows them. True when the file was written. The ids are emptied.
// A failed save is shown to the user ("写入操作有误") and leaves its cause as the thread's last
// error; a drawing that could not be made of the ids leaves ERROR_SUCCESS (its caller tells it).
bool Wblock_Ids_To_File(ZcDbObjectIdArray& ids, const CString& path, const CString& prefix, bool explode);
