function matlab_help(varargin)
%MATLAB_HELP Copy m-files with their texinfo help as MATLAB's help shows it.
%   MATLAB_HELP(FROM, TO) writes the m-file FROM as the file TO, each of its
%   texinfo help blocks (a comment block that opens with "-*- texinfo -*-")
%   turned into MATLAB's help format: an H1 line, "%NAME summary", then
%   the calling forms and the text as plain comments, the same sentences
%   with no markup. Everything else of FROM is copied as it stands.
%   MATLAB_HELP(FROM1, TO1, FROM2, TO2, ...) writes each pair.
%
%   The summary is the paragraph before @deftypefn where there is one, else
%   the first sentence of the text; NAME is the one of the first calling
%   form, or FROM's name for a block without one. Of texinfo, only what the
%   project's help texts use is known (@deftypefn, @deftypefnx, @table with
%   @item and @itemx, @example, @group, @seealso, @var, @code, @qcode,
%   @file, @dots, @@, @{, @}); anything else is an error, so that no markup
%   reaches MATLAB's help. It runs in MATLAB and in Octave, without
%   makeinfo: build_mex uses it, and the build of the Windows zips runs it
%   in Octave.

if nargin == 0 || mod(nargin, 2) ~= 0
  error('matlab_help: give pairs of files, FROM and TO.');
end
for k = 1:2:nargin
  convert_file(varargin{k}, varargin{k + 1});
end


function convert_file(from, to)
text = fileread(from);
lines = regexp(text, '\r?\n', 'split');
if ~isempty(lines) && isempty(lines{end})
  lines(end) = [];
end
[~, default_name] = fileparts(from);
out = {};
k = 1;
while k <= numel(lines)
  opening = regexp(lines{k}, '^(\s*)% -\*- texinfo -\*-$', 'tokens', 'once');
  if isempty(opening)
    out{end + 1} = lines{k}; %#ok<AGROW>
    k = k + 1;
    continue;
  end
  indent = opening{1};
  block = {};
  k = k + 1;
  while k <= numel(lines)
    if isempty(regexp(lines{k}, ['^' indent '%( |$)'], 'once'))
      break;
    end
    block{end + 1} = lines{k}(numel(indent) + 2:end); %#ok<AGROW>
    k = k + 1;
  end
  block = regexprep(block, '^ ', '');
  try
    converted = convert_block(block, default_name);
  catch err
    error('matlab_help: %s: %s', from, err.message);
  end
  for j = 1:numel(converted)
    if isempty(converted{j})
      out{end + 1} = [indent '%']; %#ok<AGROW>
    else
      out{end + 1} = [indent '%' converted{j}]; %#ok<AGROW>
    end
  end
  default_name = '';
end
fid = fopen(to, 'w');
if fid < 0
  error('matlab_help: cannot write %s', to);
end
fprintf(fid, '%s\n', out{:});
fclose(fid);


function out = convert_block(block, default_name)
% The lines of one help block, without their comment characters, as
% MATLAB's help lines (each after its "%").
summary = {};
forms = {};
text = {};
in_example = false;
seen_def = false;
plain = false(1, 0);  % the lines of text whose markup is still to resolve
margin = '   ';       % of a line of text: deeper in a table, under its items
for k = 1:numel(block)
  line = block{k};
  command = regexp(line, '^@([a-z]+)', 'tokens', 'once');
  if in_example
    if ~isempty(command) && any(strcmp(command{1}, {'end', 'group'}))
      if strcmp(strtrim(line), '@end example')
        in_example = false;
      end
      continue;
    end
    text{end + 1} = ['     ' unescape(line)]; %#ok<AGROW>
    continue;
  end
  if isempty(command)
    if ~seen_def
      summary{end + 1} = line; %#ok<AGROW>
    elseif isempty(strtrim(line))
      text{end + 1} = ''; %#ok<AGROW>
    else
      text{end + 1} = [margin line]; %#ok<AGROW>
      plain(numel(text)) = true;
    end
    continue;
  end
  switch command{1}
    case {'deftypefn', 'deftypefnx'}
      seen_def = true;
      form = regexp(resolved(line(numel(command{1}) + 2:end)), ...
                    '^\s*\{[^{}]*\}\s+\{([^{}]*)\}\s+(.*)$', ...
                    'tokens', 'once');
      if isempty(form)
        error('a calling form it cannot read: %s', line);
      end
      if isempty(form{1})
        forms{end + 1} = form{2}; %#ok<AGROW>
      else
        forms{end + 1} = [form{1} ' ' form{2}]; %#ok<AGROW>
      end
    case {'item', 'itemx'}
      item = strtrim(line(numel(command{1}) + 2:end));
      text{end + 1} = ['     ' resolved(item)]; %#ok<AGROW>
    case 'table'
      if ~strcmp(strtrim(line), '@table @code')
        error('a table it cannot read: %s', line);
      end
      margin = '       ';
    case 'example'
      in_example = true;
    case 'seealso'
      names = regexp(line, '^@seealso\{([^{}]*)\}$', 'tokens', 'once');
      if isempty(names)
        error('a See also line it cannot read: %s', line);
      end
      text{end + 1} = ['   See also ' names{1} '.']; %#ok<AGROW>
    case 'end'
      if ~any(strcmp(strtrim(line), {'@end deftypefn', '@end table'}))
        error('an @end it does not know: %s', line);
      end
      margin = '   ';
    otherwise
      if isempty(regexp(line, '^@[a-z]+\{', 'once'))
        error('markup it does not know: %s', line);
      end
      text{end + 1} = ['   ' line]; %#ok<AGROW>
      plain(numel(text)) = true;
  end
end
% The markup of the text's paragraphs, which may span lines.
text = resolved_lines(text, plain);
if ~seen_def
  % A help text of no function: all of it is text.
  text = [resolved_lines(strcat({'   '}, summary), true(size(summary))), text];
  text = regexprep(text, '^   $', '');
  summary = {};
end
summary = strtrim(strjoin(resolved_lines(summary, true(size(summary))), ' '));
if isempty(summary)
  % The first sentence of the text; where it is long, up to its first
  % colon or semicolon, or its first words.
  first = strtrim(strjoin(strtrim(text(1:find([cellfun(@isempty, text), true], 1) - 1)), ' '));
  ends = regexp(first, '\.(\s|$)', 'once');
  if isempty(ends)
    summary = first;
  else
    summary = first(1:ends);
  end
  if numel(summary) > 76
    cut = regexp(summary, '[:;]', 'once');
    if ~isempty(cut) && cut <= 76
      summary = [summary(1:cut - 1) '.'];
    else
      space = find(summary(1:73) == ' ', 1, 'last');
      summary = [summary(1:space - 1) ' ...'];
    end
  end
end
name = default_name;
if ~isempty(forms)
  called = regexp(forms{1}, '([A-Za-z_][A-Za-z_0-9]*)\s*(\(|$)', 'tokens', 'once');
  if ~isempty(called)
    name = called{1};
  end
end
out = [{[upper(name) ' ' summary]}, strcat({'   '}, forms)];
while ~isempty(text) && isempty(text{end})
  text(end) = [];
end
if ~isempty(text)
  while isempty(text{1})
    text(1) = [];
  end
  out = [out, {''}, text];
end


function lines = resolved_lines(lines, plain)
% LINES with the markup of those marked PLAIN resolved, each run of them
% at once (markup may span lines), the line breaks kept.
plain(end + 1:numel(lines)) = false;
k = 1;
while k <= numel(lines)
  if ~plain(k)
    k = k + 1;
    continue;
  end
  last = k;
  while last < numel(lines) && plain(last + 1)
    last = last + 1;
  end
  joined = resolved(strjoin(lines(k:last), char(10)));
  lines(k:last) = regexp(joined, char(10), 'split');
  k = last + 1;
end


function s = resolved(s)
% The line S with its markup of one argument resolved, innermost first:
% @var{x} as X (the argument's name as MATLAB's help writes it), @dots{} as
% ..., the others as their argument.
s = hide_escapes(s);
while true
  [tok, first, last] = regexp(s, '@([a-z]+)\{([^{}]*)\}', 'tokens', ...
                              'start', 'end', 'once');
  if isempty(tok)
    break;
  end
  switch tok{1}
    case 'var'
      r = upper(tok{2});
    case 'dots'
      r = '...';
    case {'code', 'qcode', 'file'}
      r = tok{2};
    otherwise
      error('markup it does not know: @%s{', tok{1});
  end
  s = [s(1:first - 1) r s(last + 1:end)];
end
if any(s == '@')
  error('markup it does not know: %s', s);
end
s = show_escapes(s);


function s = unescape(s)
% A line of an example: only the escaped characters.
s = show_escapes(hide_escapes(s));


function s = hide_escapes(s)
s = strrep(strrep(strrep(s, '@@', char(1)), '@{', char(2)), '@}', char(3));


function s = show_escapes(s)
s = strrep(strrep(strrep(s, char(1), '@'), char(2), '{'), char(3), '}');
