// Timing baseline: a MEX command shaped like popmin that does nothing.  It
// takes three arguments and creates the results asked for, up to three
// scalars, as popmin does; it reads no argument.

#include "mex.h"
#include "mex_entry.h"

enum { N_OUT = 3 };

PAIRHEAP_EXPORT void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                                 const mxArray *prhs[]) {
  (void)nrhs;
  (void)prhs;
  for (int k = 0; k < nlhs && k < N_OUT; ++k)
    plhs[k] = mxCreateDoubleScalar(0.0);
}
