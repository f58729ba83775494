## -*- texinfo -*-
## @deftypefn {} {[@var{open}, @var{close}] =} code_quotes ()
## The quotes that @code{help} puts around @code{@@code@{x@}}, as this
## release's makeinfo renders it: the ASCII apostrophe on both sides with
## texinfo 6, U+2018 and U+2019 with texinfo 7.  A check of help text
## matches these, never the quotes of one release written into it.  Errors
## without makeinfo; asks it once a session.
## @end deftypefn

function [open, close] = code_quotes ()
  persistent quotes
  if (isempty (quotes))
    [text, status] = __makeinfo__ ("@code{x}", "plain text");
    assert (status == 0, "code_quotes: makeinfo failed");
    quotes = regexp (strtrim (text), '^(.+)x(.+)$', "tokens", "once");
    assert (! isempty (quotes),
            "code_quotes: makeinfo rendered @code{x} as \"%s\"", text);
  endif
  [open, close] = deal (quotes{:});
endfunction
