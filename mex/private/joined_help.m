function text = joined_help(varargin)
%JOINED_HELP Write the commands' help files from their sources in mex/help.
%   JOINED_HELP(FROM, TO) writes the help file TO from FROM, a source
%   (mex/help/NAME.m.in, or Contents.m) in which a line "%<FILE>" stands
%   for the lines of FILE in FROM's folder: a paragraph that several help
%   files share, kept once (in_place.txt, count_errors.txt). Everything
%   else of FROM is copied as it stands, so TO is the help text word for
%   word. JOINED_HELP(FROM1, TO1, FROM2, TO2, ...) writes each pair.
%   TEXT = JOINED_HELP(FROM) gives the text and writes nothing. A missing
%   file is an error. It runs in MATLAB and in Octave: build_mex uses it,
%   and the builds of the Windows zips and of the reference run it in
%   Octave.

if nargin == 1
  text = joined(varargin{1});
  return;
end
if nargin == 0 || mod(nargin, 2) ~= 0
  error('joined_help: give a source, or pairs of files, FROM and TO.');
end
for k = 1:2:nargin
  to = varargin{k + 1};
  fid = fopen(to, 'w');
  if fid < 0
    error('joined_help: cannot write %s', to);
  end
  fwrite(fid, joined(varargin{k}), 'char');
  fclose(fid);
end


function text = joined(from)
if ~exist(from, 'file')
  error('joined_help: %s is missing', from);
end
[parts, names] = regexp(fileread(from), '^%<([\w.]+)>\r?\n', 'split', ...
                        'tokens', 'lineanchors');
text = parts{1};
for j = 1:numel(names)
  shared = fullfile(fileparts(from), names{j}{1});
  if ~exist(shared, 'file')
    error('joined_help: %s names %s, which is missing', from, shared);
  end
  text = [text, fileread(shared), parts{j + 1}]; %#ok<AGROW>
end
