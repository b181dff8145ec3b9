# An unbalanced clonal trial for the reports of models 182, 187, 188 and 191
# (one reader, one fit: the four models solve the same equations, only the
# names of their effects differ) and its REML fit by lme4;
# tests/test_clonesfamilias_execucao.cpp keeps the numbers as constants.
# Run from this folder:
#   Rscript 182_lme4.R
# It rewrites 182_clonal.txt and prints the variance components, the block
# solutions and the BLUPs of the families and of the clones.
suppressPackageStartupMessages(library(lme4))
options(digits = 12)
ctrl <- lmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5), calc.derivs = FALSE)

# 6 full-sib families with 3, 4, 2, 5, 3 and 4 clones (21 clones, each of
# one family), 3 blocks (the fixed column), one plot per family and block
# (the plot column), 2 plants of every clone in its family's plot; 14
# records lost.
set.seed(1826)
nclones <- c(3, 4, 2, 5, 3, 4)
B <- 3; K <- 2
fam <- rnorm(length(nclones), 0, 1.2)
clo <- lapply(nclones, function(n) rnorm(n, 0, 0.9))
blo <- c(0.8, -0.5, 0.3)
d <- NULL; i <- 0
for (b in 1:B) {
  for (f in seq_along(nclones)) {
    p <- rnorm(1, 0, 0.6)
    for (c in 1:nclones[f]) {
      for (k in 1:K) {
        i <- i + 1
        y <- round(25 + blo[b] + fam[f] + p + clo[[f]][c] + rnorm(1, 0, 0.8), 2)
        d <- rbind(d, data.frame(ind = paste0("I", i), fam = paste0("F", f), bloco = paste0("B", b),
                                 parcela = paste0("B", b, "F", f), clone = paste0("F", f, "C", c),
                                 arvore = k, y = y))
      }
    }
  }
}
d <- d[-sort(sample(nrow(d), 14)), ]
cab <- paste(c("Individuo", "Familia", "Bloco", "Parcela", "Clone", "Arvore", "Valor"), collapse = " ")
writeLines(c(cab, apply(d, 1, function(r) paste(trimws(r), collapse = " "))), "182_clonal.txt")

fit <- lmer(y ~ 0 + bloco + (1 | fam) + (1 | parcela) + (1 | clone), data = d, REML = TRUE, control = ctrl)
cat("records", nrow(d), "\n")
vc <- as.data.frame(VarCorr(fit))
print(vc[, c("grp", "vcov")], row.names = FALSE)
cat("fixef\n"); print(fixef(fit))
re <- ranef(fit)
for (g in c("fam", "clone")) { cat("ranef", g, "\n"); print(re[[g]]) }
