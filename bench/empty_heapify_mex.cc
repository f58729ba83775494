// Timing baseline: a MEX command shaped like heapify that does nothing (two
// arguments, no result).

#include "mex.h"
#include "mex_entry.h"

PAIRHEAP_EXPORT void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                                 const mxArray *prhs[]) {
  (void)nlhs;
  (void)plhs;
  (void)nrhs;
  (void)prhs;
}
