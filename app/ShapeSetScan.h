#pragma once
// The scan of the block-skin styles in "zelart/shapes/" (run at start-up
// before the block graphics load); returns 0.
int ScanShapeSets();
