/* The extension interface as the stand-in offers it to plug-ins.  Arrays
 * are opaque handles owned by the stand-in; counts and indices are signed
 * 32-bit.  mexErrMsgTxt and every error the stand-in raises (a misuse it
 * refuses, mxGetScalar of an empty array, ...) end the running call by a
 * jump back into the stand-in (call.h says why), which runs no destructor: a
 * plug-in holds no object that needs one when it calls an operation that
 * may end the call. */
#ifndef STANDIN_MEX_H
#define STANDIN_MEX_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct standin_array mxArray;
typedef int32_t mwSize;
typedef int32_t mwIndex;
typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

/* The entry point every plug-in exports; the interpreter calls it once per
 * command invocation with nlhs requested results, max(nlhs, 1) result slots
 * in plhs, and nrhs arguments in prhs. */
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

/* New arrays, owned by the stand-in once stored in a result slot; released
 * when the call ends otherwise, after an error too. */
mxArray *mxCreateDoubleScalar(double value);
mxArray *mxCreateSparse_700(mwSize m, mwSize n, mwSize nzmax,
                            mxComplexity complexity);

/* Zero-filled memory that lives until the end of the call, also one that
 * ends in an error; never null. */
void *mxCalloc(size_t n, size_t size);
void mxFree(void *p);

/* Ends the running call with this text: nothing after it runs. */
void mexErrMsgTxt(const char *text) __attribute__((noreturn));
/* The same with an identifier ("component:what") and a printf format. */
void mexErrMsgIdAndTxt(const char *id, const char *format, ...)
    __attribute__((noreturn, format(printf, 2, 3)));
void mexWarnMsgTxt(const char *text);

#ifdef __cplusplus
}
#endif

/* These four exist in the library only under their versioned names. */
#define mxGetString mxGetString_700
#define mxCreateSparse mxCreateSparse_700
#define mxGetIr mxGetIr_700
#define mxGetJc mxGetJc_700

/* ---- Classes, data of every class, objects, arrays made and destroyed,
 * exit functions.  What the pairqueue backend asks of the interpreter
 * beyond the commands' operations. ---- */

#ifdef __cplusplus
extern "C" {
#endif

/* Class identifiers, numbered as the hosts number them. */
typedef enum {
  mxUNKNOWN_CLASS = 0,
  mxCELL_CLASS = 1,
  mxSTRUCT_CLASS = 2,
  mxLOGICAL_CLASS = 3,
  mxCHAR_CLASS = 4,
  mxVOID_CLASS = 5,
  mxDOUBLE_CLASS = 6,
  mxSINGLE_CLASS = 7,
  mxINT8_CLASS = 8,
  mxUINT8_CLASS = 9,
  mxINT16_CLASS = 10,
  mxUINT16_CLASS = 11,
  mxINT32_CLASS = 12,
  mxUINT32_CLASS = 13,
  mxINT64_CLASS = 14,
  mxUINT64_CLASS = 15,
  mxFUNCTION_CLASS = 16
} mxClassID;

/* One byte per element of a logical array. */
typedef unsigned char mxLogical;

/* mxUNKNOWN_CLASS for an object. */
mxClassID mxGetClassID(const mxArray *a);
bool mxIsLogical(const mxArray *a);
bool mxIsChar(const mxArray *a);
bool mxIsCell(const mxArray *a);
/* True when a is of the class of that name: an object of that class, or
 * an array of that built-in class ("double", "int8", ...). */
bool mxIsClass(const mxArray *a, const char *name);
size_t mxGetNumberOfElements(const mxArray *a);
/* The elements in the class's own encoding, column by column (for a
 * sparse array its stored entries); null for cell, struct, function
 * handle and object arrays. */
void *mxGetData(const mxArray *a);

/* A character: a UTF-16 code unit. */
#ifdef __cplusplus
typedef char16_t mxChar;
#else
typedef uint16_t mxChar;
#endif

/* The characters of a char array, column by column; null for any other
 * class. */
mxChar *mxGetChars(const mxArray *a);

/* Element `index` of a cell array, owned by the cell; null beyond it or
 * where the cell holds no array. */
mxArray *mxGetCell(const mxArray *a, mwIndex index);

/* A copy of property `name` of object `index` of an object array, owned
 * by the call (mxDestroyArray releases it early); null when a is no
 * object, index is beyond it or it has no such property. */
mxArray *mxGetProperty(const mxArray *a, mwIndex index, const char *name);

/* The number of dimensions (2: the stand-in's arrays are matrices) and
 * the size along each, owned by the array. */
mwSize mxGetNumberOfDimensions(const mxArray *a);
const mwSize *mxGetDimensions(const mxArray *a);

/* A zero-filled m x n double array. */
mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity complexity);
/* Zero-filled arrays of the size that dims gives along ndim dimensions:
 * numeric ones (of mxDOUBLE_CLASS only) and logical ones.  Sizes beyond the
 * second must be 1. */
mxArray *mxCreateNumericArray(mwSize ndim, const mwSize *dims,
                              mxClassID classid, mxComplexity complexity);
mxArray *mxCreateLogicalArray(mwSize ndim, const mwSize *dims);
mxArray *mxCreateLogicalScalar(mxLogical value);
/* A copy of a, owned by the call; a copy of an object array refers to the
 * same objects, as handles do. */
mxArray *mxDuplicateArray(const mxArray *a);
/* Releases an array this call made and has not stored in a result slot. */
void mxDestroyArray(mxArray *a);

/* f runs when the interpreter unloads the plug-in (a test says when:
 * standin::run_exit_functions); a plug-in registering the same function
 * again registers it once. */
int mexAtExit(void (*f)(void));

#ifdef __cplusplus
}
#endif

#endif
