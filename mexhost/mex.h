/* The extension interface as the stand-in host offers it to plug-ins.
 *
 * Arrays are opaque handles owned by the host.  Counts and indices are
 * signed 32-bit.  Four operations exist in the library only under their
 * versioned names (suffix _700); the macros at the end let plug-in sources
 * use the plain names.
 *
 * mexErrMsgTxt ends the running plug-in call: it never returns, and nothing
 * after it runs.  Memory from mxCalloc and arrays not stored in a result
 * slot are released when the call ends, after an error too.
 */
#ifndef MEXHOST_MEX_H
#define MEXHOST_MEX_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct mexhost_array mxArray;
typedef int32_t mwSize;
typedef int32_t mwIndex;
typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

/* The entry point every plug-in exports; the host calls it once per command
 * invocation with nlhs requested results, max(nlhs, 1) result slots in plhs,
 * and nrhs arguments in prhs. */
void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

/* Shape, storage and class queries. */
mwSize mxGetM(const mxArray *a);
mwSize mxGetN(const mxArray *a);
bool mxIsSparse(const mxArray *a);
bool mxIsDouble(const mxArray *a);
bool mxIsComplex(const mxArray *a);
/* True for double, single and the integer classes; false for logical, char
 * and the classes without numeric data. */
bool mxIsNumeric(const mxArray *a);
const char *mxGetClassName(const mxArray *a);

/* Data.  mxGetPr gives the real values of a double array, column by column
 * (for a sparse array those of its stored entries); writes reach the
 * caller's array. */
double *mxGetPr(const mxArray *a);
double mxGetScalar(const mxArray *a);
int mxGetString_700(const mxArray *a, char *buf, mwSize buflen);
mwIndex *mxGetIr_700(const mxArray *a);
mwIndex *mxGetJc_700(const mxArray *a);

/* New arrays, owned by the host once stored in a result slot. */
mxArray *mxCreateDoubleScalar(double value);
mxArray *mxCreateSparse_700(mwSize m, mwSize n, mwSize nzmax,
                            mxComplexity complexity);

/* Zero-filled memory that lives until the end of the call; never null. */
void *mxCalloc(size_t n, size_t size);
void mxFree(void *p);

void mexErrMsgTxt(const char *text) __attribute__((noreturn));
void mexWarnMsgTxt(const char *text);

#ifdef __cplusplus
}
#endif

#define mxGetString mxGetString_700
#define mxCreateSparse mxCreateSparse_700
#define mxGetIr mxGetIr_700
#define mxGetJc mxGetJc_700

#endif
